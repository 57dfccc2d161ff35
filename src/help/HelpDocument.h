#pragma once

#include "platform/PagedTextPrinter.h"

#include <QString>

// The built-in help: its text (the resource file HelpText.txt, plain paragraphs separated by
// empty lines) and how it is laid out on paper.
namespace HelpDocument {

QString text();

// Courier 10 bold black from (36, 36), footers in Arial 10.
PagedTextLayout printLayout();

} // namespace HelpDocument
