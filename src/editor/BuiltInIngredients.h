#pragma once

#include <QStringList>
#include <array>

// The ingredient names that every installation offers, before the user's own.
namespace BuiltInIngredients {

constexpr int Count = 404;

extern const std::array<const char*, Count> Names;

QStringList list();

} // namespace BuiltInIngredients
