#pragma once

#include <QString>

// Text taken from web pages: character references ("&amp;", "&frac12;", "&#39;", "&#x2019;")
// replaced by their characters, and markup reduced to plain lines.
namespace HtmlEntities {

// Named references of the common set and any numeric reference; an unknown or malformed
// reference stays as written. Text escaped twice ("&amp;frac12;") is decoded twice.
QString decode(const QString& text);

// Tags removed; "<br>", "<p>", "<li>", "<div>" and headings end a line. References are decoded
// after the tags are gone, so "&lt;b&gt;" stays visible text. A "<" that starts no tag is text.
QString toPlainText(const QString& html);

} // namespace HtmlEntities
