#include "definition.h"
#include "windowunits.h"

const WindowDefinition& definitionOf(WindowId id) {
    switch (id) {
    case WindowId::F1:
        return f1Definition;
    case WindowId::Fnome:
        return fnomeDefinition;
    case WindowId::Fnnome:
        return fnnomeDefinition;
    case WindowId::F2:
        return f2Definition;
    case WindowId::F3:
        return f3Definition;
    case WindowId::fproibido:
        return fproibidoDefinition;
    case WindowId::finstrucoes:
        return finstrucoesDefinition;
    case WindowId::fautor:
        break;
    }
    return fautorDefinition;
}
