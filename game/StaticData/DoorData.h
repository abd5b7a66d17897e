#pragma once

#include "Logic/Interactive/AxisOfRotation.h"
#include "StaticData/BaseData.h"
#include "audio/AudioClip.h"

namespace StaticData {

/// How a door swings and sounds.
class DoorData : public BaseData {
public:
    /// Degrees about the axis when open; closed is 0. The sign picks the side the door swings to.
    float MaxAngle = 90.0f;
    /// Degrees per second.
    float RotationSpeed = 90.0f;
    Logic::Interactive::AxisOfRotation Axis = Logic::Interactive::AxisOfRotation::Y;
    Engine::AudioClip* OpenClip = nullptr;
    Engine::AudioClip* CloseClip = nullptr;
    /// Played when a locked door is tried without its key.
    Engine::AudioClip* ClosedClip = nullptr;

    static void Describe(Engine::TypeBuilder<DoorData>& type) {
        type.Base<BaseData>()
            .Field("MaxAngle", &DoorData::MaxAngle)
            .Field("RotationSpeed", &DoorData::RotationSpeed)
            .Field("Axis", &DoorData::Axis)
            .Field("OpenClip", &DoorData::OpenClip)
            .Field("CloseClip", &DoorData::CloseClip)
            .Field("ClosedClip", &DoorData::ClosedClip);
    }
};

} // namespace StaticData
