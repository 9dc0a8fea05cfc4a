/*
 * Shares the definitions between units: a const object is otherwise local to its own. Window keeps
 * a reference to its definition, which must outlive it.
 */
#ifndef WINDOWUNITS_H
#define WINDOWUNITS_H

#include "definition.h"

// Each window's stored definition, from its own unit.
extern const WindowDefinition f1Definition;
extern const WindowDefinition fnomeDefinition;
extern const WindowDefinition fnnomeDefinition;
extern const WindowDefinition f2Definition;
extern const WindowDefinition f3Definition;
extern const WindowDefinition fproibidoDefinition;
extern const WindowDefinition finstrucoesDefinition;
extern const WindowDefinition fautorDefinition;

#endif
