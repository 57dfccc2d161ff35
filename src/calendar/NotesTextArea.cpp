#include "calendar/NotesTextArea.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

namespace {

// On the format of a stand-in: the character it holds.
constexpr int HeldCharacter = QTextFormat::UserProperty + 1;
// On the format of a block: it goes on with the line of the block before it.
constexpr int GoesOnWithLine = QTextFormat::UserProperty + 2;

// The stand-in for a character that a document cannot hold as itself; null for any other.
QChar standInFor(QChar character)
{
    switch (character.unicode()) {
    case QChar::ParagraphSeparator:
        return QChar(QChar::LineSeparator);
    case 0xFDD0:
    case 0xFDD1:
        return QChar(QChar::ReplacementCharacter);
    default:
        return QChar();
    }
}

// Text that the area inserts itself rather than through the plain text area's own typing: line
// breaks (a new block would copy the format of the block it splits), characters the document
// cannot hold, and the stand-ins (typed after a stand-in, they would copy its format).
bool needsOwnInsertion(const QString& text)
{
    for (const QChar character : text) {
        if (character == QLatin1Char('\n') || character == QLatin1Char('\r')
            || character == QChar::LineSeparator || character == QChar::ReplacementCharacter
            || !standInFor(character).isNull())
            return true;
    }
    return false;
}

bool goesOnWithLine(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(GoesOnWithLine);
}

// What the document shows for a text: stand-ins in place of the characters it cannot hold,
// every line break as LF, and a LF wherever a long line is cut into pieces.
struct ShownText
{
    QString text;
    QVector<bool> cuts; // one entry per LF of `text`, in order: true where it only cuts a line
    QVector<QPair<int, QChar>> held; // the positions of the stand-ins and what they hold
};

ShownText shownText(const QString& text)
{
    ShownText shown;
    shown.text.reserve(text.size() + text.size() / NotesTextArea::PieceLength);
    int lineLength = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar character = text.at(i);
        if (character == QLatin1Char('\n') || character == QLatin1Char('\r')) {
            if (character == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            shown.text += QLatin1Char('\n');
            shown.cuts.append(false);
            lineLength = 0;
            continue;
        }
        if (lineLength >= NotesTextArea::PieceLength && !character.isLowSurrogate()) {
            shown.text += QLatin1Char('\n');
            shown.cuts.append(true);
            lineLength = 0;
        }
        const QChar standIn = standInFor(character);
        if (!standIn.isNull()) {
            shown.held.append({ int(shown.text.size()), character });
            character = standIn;
        }
        shown.text += character;
        ++lineLength;
    }
    return shown;
}

} // namespace

NotesTextArea::NotesTextArea(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void NotesTextArea::setNotes(const QString& text)
{
    document()->setUndoRedoEnabled(false);
    clear();
    QTextCursor cursor(document());
    insertAt(cursor, text);
    document()->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

QString NotesTextArea::notes() const
{
    return textBetween(0, document()->characterCount() - 1);
}

void NotesTextArea::insertNotes(const QString& text)
{
    QTextCursor cursor = textCursor();
    insertAt(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void NotesTextArea::insertAt(QTextCursor& cursor, const QString& text)
{
    const ShownText shown = shownText(text);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const int start = cursor.position();
    // Every block that the text makes copies the format of the block it is typed into.
    const bool copiesGoingOn = cursor.blockFormat().boolProperty(GoesOnWithLine);
    cursor.insertText(shown.text, QTextCharFormat());

    QTextBlock block = document()->findBlock(start);
    for (const bool cut : shown.cuts) {
        block = block.next();
        if (cut != copiesGoingOn) {
            QTextBlockFormat format = block.blockFormat();
            if (cut)
                format.setProperty(GoesOnWithLine, true);
            else
                format.clearProperty(GoesOnWithLine);
            QTextCursor(block).setBlockFormat(format);
        }
    }
    for (const auto& [position, character] : shown.held) {
        QTextCursor standIn(document());
        standIn.setPosition(start + position);
        standIn.setPosition(start + position + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(HeldCharacter, int(character.unicode()));
        standIn.setCharFormat(format);
    }
    cursor.endEditBlock();
}

QString NotesTextArea::textBetween(int from, int to) const
{
    QString text;
    text.reserve(qMax(0, to - from));
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from && !goesOnWithLine(block))
            text += QLatin1Char('\n');
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int begin = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (begin >= end)
                continue;
            QString part = fragment.text().mid(begin - fragment.position(), end - begin);
            const QChar held(fragment.charFormat().intProperty(HeldCharacter));
            const QChar standIn = standInFor(held);
            if (!standIn.isNull()) {
                for (QChar& character : part) {
                    if (character == standIn)
                        character = held;
                }
            }
            text += part;
        }
    }
    return text;
}

void NotesTextArea::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly()) {
        // Return starts a new line, with Shift too: the area has no line separator of its own, as
        // U+2028 is a character like any other here.
        if (event->matches(QKeySequence::InsertParagraphSeparator)
            || event->matches(QKeySequence::InsertLineSeparator)) {
            insertNotes(QStringLiteral("\n"));
            event->accept();
            return;
        }
        // A typed U+FFFD is itself, never a stand-in holding another character.
        const bool typing
            = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typing && event->text().contains(QChar::ReplacementCharacter)) {
            insertNotes(event->text());
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NotesTextArea::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    if (isReadOnly() || !needsOwnInsertion(committed)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The text being composed and the range replaced as usual, then the committed text.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    rest.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&rest);
    insertNotes(committed);
    event->accept();
}

void NotesTextArea::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertNotes(source->text());
}

QMimeData* NotesTextArea::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
