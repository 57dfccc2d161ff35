#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

// One live window per class. Asking for a window returns the live one or creates it;
// a window that is closed and deleted is created afresh by the next request.
class WindowRegistry
{
public:
    enum class Creation
    {
        Show,
        Hidden
    };

    WindowRegistry() = default;
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;
    ~WindowRegistry();

    // The live window of class T, created (and shown, unless asked for hidden) when there is
    // none. A window that exists is returned unchanged, shown or hidden as it is.
    template<typename T> T* get(Creation creation = Creation::Show)
    {
        if (T* window = existing<T>())
            return window;
        auto* window = new T();
        m_windows.insert(QLatin1String(T::staticMetaObject.className()), window);
        if (creation == Creation::Show)
            window->show();
        return window;
    }

    // The live window of class T, or nullptr.
    template<typename T> T* existing() const
    {
        return qobject_cast<T*>(m_windows.value(QLatin1String(T::staticMetaObject.className())).data());
    }

    // Shows the window of class T and brings it to the front.
    template<typename T> T* showWindow()
    {
        T* window = get<T>();
        bringToFront(window);
        return window;
    }

    static void bringToFront(QWidget* window);

    QList<QWidget*> liveWindows() const;

    // Closes every shown window but `keep` through its own close step.
    void closeAllExcept(QWidget* keep);

    // Deletes every window (at the end of the program or of a test).
    void destroyAll();

private:
    QHash<QString, QPointer<QWidget>> m_windows;
};
