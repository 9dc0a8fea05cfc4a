/*
 * Gathers the eight windows into one fixed table that windowDefinitions() hands out.
 */
#include "windowunits.h"

#include <array>

namespace {

constexpr std::array definitions{&F1, &Fnome, &Fnnome, &F2, &F3, &fproibido, &finstrucoes, &fautor};

} // namespace

WindowDefinitions windowDefinitions() {
    return definitions;
}
