#pragma once

#include "Infrastructure/Services/IService.h"

#include <string>

namespace Engine {
class Template;
}

namespace Infrastructure::Services {

class IAssetProvider : public IService {
public:
    /// The object template stored under a resource path; null (logged) when there is none.
    virtual const Engine::Template* LoadResourse(const std::string& resourcePath) = 0;
};

} // namespace Infrastructure::Services
