/*
 * Each box records its text twice: once in the list of all texts, which keeps the order across
 * kinds, and once in the list for its own kind. A question takes the oldest queued answer of its
 * kind. clear also drops the queued answers and the beep count.
 */
#include "FakeMessageBoxes.h"

void FakeMessageBoxes::message(const QString& text)
{
    m_texts.append(text);
    m_messages.append(text);
}

bool FakeMessageBoxes::confirm(const QString& text)
{
    m_texts.append(text);
    m_confirmations.append(text);
    return m_confirmAnswers.isEmpty() ? false : m_confirmAnswers.takeFirst();
}

int FakeMessageBoxes::choose(const Dialog& dialog)
{
    m_texts.append(dialog.text);
    m_dialogs.append(dialog);
    return m_choiceAnswers.isEmpty() ? -1 : m_choiceAnswers.takeFirst();
}

void FakeMessageBoxes::clear()
{
    m_texts.clear();
    m_messages.clear();
    m_confirmations.clear();
    m_dialogs.clear();
    m_confirmAnswers.clear();
    m_choiceAnswers.clear();
    m_beeps = 0;
}
