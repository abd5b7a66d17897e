#include "GameTypes.h"

void RegisterGameTypes(Engine::TypeRegistry&) {}
