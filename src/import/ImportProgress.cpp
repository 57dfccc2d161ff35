/*
 * Shows how many recipes have been written out of the total, then the saving step, and turns
 * Cancel, Escape or closing the window into a single cancelRequested. The writer calls setWritten
 * as recipes are written, showSaving before the files are put into place, and finish at the end.
 * m_done is what lets finish's close() through reject.
 */
#include "import/ImportProgress.h"

#include "platform/PushButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ImportProgress::ImportProgress(int recipeCount, QWidget* parent)
    : QDialog(parent)
    , m_recipeCount(recipeCount)
{
    setObjectName(QStringLiteral("ImportProgress"));
    setWindowTitle(QStringLiteral("Import Recipes"));
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("ProgressText"));
    layout->addWidget(m_label);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    // The range runs from 0 to the recipe count, so setWritten(n) fills n of recipeCount. A count
    // of 0 makes Qt show a busy bar instead.
    m_bar->setRange(0, recipeCount);
    m_bar->setMinimumWidth(360);
    layout->addWidget(m_bar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancel = PushButtons::make(this, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &ImportProgress::reject);
    setWritten(0);
}

void ImportProgress::setWritten(int written)
{
    m_bar->setValue(written);
    m_label->setText(QStringLiteral("Writing recipe %1 of %2...").arg(written).arg(m_recipeCount));
}

void ImportProgress::showSaving()
{
    m_label->setText(QStringLiteral("Saving the catalogue..."));
    m_cancel->setEnabled(false);
}

void ImportProgress::finish()
{
    // Set before close(), so that the reject reached through closing lets the dialog go.
    m_done = true;
    close();
}

// Reached from Cancel, Escape and closing the window. Before finish it never closes: the first
// call disables Cancel and emits cancelRequested. Later calls, and any call after showSaving, do
// nothing.
void ImportProgress::reject()
{
    if (m_done) {
        QDialog::reject();
        return;
    }
    // The dialog stays until the writing has stopped; the caller closes it then.
    if (!m_cancel->isEnabled())
        return;
    m_cancel->setEnabled(false);
    m_label->setText(QStringLiteral("Cancelling after the recipe being written..."));
    Q_EMIT cancelRequested();
}
