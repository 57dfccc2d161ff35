// Vorello as main() starts it, plus a user who never stops editing the additional ingredients:
// once start-up is done, "Ingredients Maintenance" deletes one name and adds it back, each change
// saved with "Save List", over and over until the process is killed. The kill test runs this to
// catch the program inside saves of the ingredients file, which is written only when its names
// change. The name to toggle is the first argument.
#include "app/App.h"
#include "editor/IngredientsMaintenance.h"
#include "platform/RowTableModel.h"
#include "platform/RowTableView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

class IngredientEditing : public QObject
{
public:
    IngredientEditing(App& app, QString name)
        : m_app(app)
        , m_name(std::move(name))
    {
    }

    void step()
    {
        if (!m_app.startUpDone()) {
            QTimer::singleShot(10, this, [this] { step(); });
            return;
        }
        auto* window = m_app.windows().showWindow<IngredientsMaintenance>();
        auto* list = window->findChild<RowTableView*>(QStringLiteral("AdditionalIngredients"));
        const QStringList names = window->additionalIngredients()->columnTexts(0);
        const int row = int(names.indexOf(m_name));
        if (row >= 0) {
            list->selectRow(row);
            window->findChild<QAbstractButton*>(QStringLiteral("Delete"))->click();
        } else {
            window->findChild<QLineEdit*>(QStringLiteral("NewIngredient"))->setText(m_name);
            window->findChild<QAbstractButton*>(QStringLiteral("Add"))->click();
        }
        window->findChild<QAbstractButton*>(QStringLiteral("SaveList"))->click();
        QTimer::singleShot(0, this, [this] { step(); });
    }

private:
    App& m_app;
    QString m_name;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorello"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2)
        return 2;
    App app;
    app.start();
    IngredientEditing editing(app, QString::fromUtf8(argv[1]));
    editing.step();
    return application.exec();
}
