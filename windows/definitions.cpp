/*
 * Gathers the window definitions into one constant array of pointers, handed out whole or searched
 * by id.
 */
#include "definition.h"
#include "windowunits.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array definitions{
    &f1Definition, &fnomeDefinition,     &fnnomeDefinition,      &f2Definition,
    &f3Definition, &fproibidoDefinition, &finstrucoesDefinition, &fautorDefinition,
};

} // namespace

std::span<const WindowDefinition* const> windowDefinitions() {
    return definitions;
}

const WindowDefinition& definitionOf(WindowId id) {
    // Each id needs an entry in the array: the iterator is dereferenced unconditionally, then the
    // pointer it holds.
    return **std::find_if(
        definitions.begin(), definitions.end(),
        [id](const WindowDefinition* definition) { return definition->id == id; });
}
