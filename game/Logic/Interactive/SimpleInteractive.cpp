/*
 * Restores a usable object by running the base load first and then handing its own name key to
 * SetNameKey; it writes nothing to the save record.
 */
#include "Logic/Interactive/SimpleInteractive.h"

namespace Logic::Interactive {

void SimpleInteractive::SaveProgress(Infrastructure::Data::PlayerProgress&) {}

void SimpleInteractive::LoadProgress(Infrastructure::Data::PlayerProgress& progress) {
    BaseInteractive::LoadProgress(progress);
    SetNameKey(_nameKey);
}

void SimpleInteractive::Describe(Engine::TypeBuilder<SimpleInteractive>& type) {
    type.Base<BaseInteractive>().Field("_nameKey", &SimpleInteractive::_nameKey);
}

} // namespace Logic::Interactive
