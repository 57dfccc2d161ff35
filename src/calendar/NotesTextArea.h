#pragma once

#include <QPlainTextEdit>

class QTextCursor;

// The calendar's notes area. It gives back exactly the text it was given or that was typed or
// pasted into it, every line break as LF.
//
// A text document keeps U+2029, U+FDD0 and U+FDD1 only as paragraph breaks, so each of them is
// held by a stand-in (U+2028, shown as a line break, or U+FFFD) whose character format names
// the real one. A line longer than PieceLength characters is held in pieces, each piece after
// the first marked as going on with the line: laying out one enormous paragraph would keep the
// window busy for minutes.
class NotesTextArea : public QPlainTextEdit
{
    Q_OBJECT

public:
    static constexpr int PieceLength = 10000;

    explicit NotesTextArea(QWidget* parent = nullptr);

    // Replaces the text; the undo history starts afresh.
    void setNotes(const QString& text);
    QString notes() const;
    // As typed: at the cursor, in place of the selection.
    void insertNotes(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void insertAt(QTextCursor& cursor, const QString& text);
    // The text from position `from` up to `to` (not included).
    QString textBetween(int from, int to) const;
};
