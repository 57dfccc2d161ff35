#pragma once

#include "platform/MessageBoxes.h"

#include <QList>
#include <QStringList>

// Answers questions from a queue and records every text shown. An unexpected question
// (nothing queued) is answered "Cancel" / -1 and recorded too.
class FakeMessageBoxes : public MessageBoxes
{
public:
    void message(const QString& text) override;
    bool confirm(const QString& text) override;
    int choose(const Dialog& dialog) override;
    void beep() override { ++m_beeps; }

    void queueConfirm(bool ok) { m_confirmAnswers.append(ok); }
    void queueChoice(int button) { m_choiceAnswers.append(button); }

    // Every text shown, in order, whatever the kind of box.
    const QStringList& texts() const { return m_texts; }
    const QStringList& messages() const { return m_messages; }
    const QStringList& confirmations() const { return m_confirmations; }
    const QList<Dialog>& dialogs() const { return m_dialogs; }
    int beeps() const { return m_beeps; }
    int pendingAnswers() const { return static_cast<int>(m_confirmAnswers.size() + m_choiceAnswers.size()); }
    void clear();

private:
    QStringList m_texts;
    QStringList m_messages;
    QStringList m_confirmations;
    QList<Dialog> m_dialogs;
    QList<bool> m_confirmAnswers;
    QList<int> m_choiceAnswers;
    int m_beeps = 0;
};
