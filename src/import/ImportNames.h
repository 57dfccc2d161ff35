#pragma once

#include <QString>

// Names of imported recipes made fit for menu items: only the letters A-Z and a-z, digits and
// blanks ("Crème brûlée" -> "Creme brulee", "Mom's Pie" -> "Moms Pie", "Mac & Cheese" -> "Mac and
// Cheese"), of a length that still names a file. Other scripts are written in Latin letters by
// ICU's transliterators ("番茄鸡肉" -> "Fan Qie Ji Rou", "Topları" -> "Toplari").
namespace ImportNames {

constexpr int MaximumLength = 120;

// Empty when nothing of the title is left.
QString cleanItemName(const QString& title);

// The recipe file's name without folder and extension, cleaned the same way.
QString fromFileName(const QString& path);

} // namespace ImportNames
