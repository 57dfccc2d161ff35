#pragma once

#include <QString>

// The files that could not be read while the program runs. None of them is ever written over:
// what the user saved in them was never seen, so a save would replace it with less.
namespace UnreadableFiles {

void remember(const QString& path, const QString& reason);
bool contains(const QString& path);
// Why the file could not be read; empty when it could.
QString reason(const QString& path);
// Forgets every file (a test starting afresh).
void clear();

} // namespace UnreadableFiles
