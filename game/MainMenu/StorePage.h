#pragma once

#include "data/Asset.h"
#include "data/TypeRegistry.h"

#include <string>

/// Where the menu's rate button leads: the game's page in the store, a project setting.
class StorePage : public Engine::Asset {
public:
    std::string Url;

    static void Describe(Engine::TypeBuilder<StorePage>& type) { type.Field("Url", &StorePage::Url); }
};
