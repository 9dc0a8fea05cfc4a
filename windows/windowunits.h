#ifndef WINDOWUNITS_H
#define WINDOWUNITS_H

#include "definition.h"

// The game's eight windows, each the stored definition of its own unit: handlers name a
// window by its definition.
extern const WindowDefinition F1;
extern const WindowDefinition Fnome;
extern const WindowDefinition Fnnome;
extern const WindowDefinition F2;
extern const WindowDefinition F3;
extern const WindowDefinition fproibido;
extern const WindowDefinition finstrucoes;
extern const WindowDefinition fautor;

// All eight, the start window first.
WindowDefinitions windowDefinitions();

// The families the tables name, each with the one Debian ships that stands in for it where
// the desktop lacks it: Liberation Sans has Arial's metrics, Dosis is a rounded sans like
// Berlin Sans FB.
inline constexpr const char* arialStandIn = "Liberation Sans";

constexpr Font arial(double points) {
    return {.family = "Arial", .points = points, .standIn = arialStandIn};
}
constexpr Font arialBold(double points) {
    return {.family = "Arial", .points = points, .bold = true, .standIn = arialStandIn};
}
constexpr Font berlinSans(double points) {
    return {.family = "Berlin Sans FB", .points = points, .standIn = "Dosis"};
}

#endif
