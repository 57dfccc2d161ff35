#pragma once

// What the keyboard holds down at this moment.
class KeyboardState
{
public:
    virtual ~KeyboardState() = default;
    virtual bool isAltDown() const = 0;
    // key is a Qt::Key value.
    virtual bool isKeyDown(int key) const = 0;
};
