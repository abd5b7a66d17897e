/*
 * Gives the data tests real types to load into and a way to see what the loader did. Each type
 * lists its loadable members in a static Describe, and RegisterTypes ties the types to their
 * registry names, so it has to run before one of them is looked up by name. Members left out of
 * Describe, such as Lit or Note, hold only defaults or what running code put there.
 */
#pragma once

// Component and record types that exist only for the data layer's tests, with a field of every kind.

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/SceneEvent.h"
#include "core/Transform.h"
#include "data/Asset.h"
#include "data/Template.h"
#include "data/TypeRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace DataTest {

enum class Mood { Calm = 0, Alert = 1, Hunting = 2 };

class ProbeRecord : public Engine::Asset {
public:
    int Value = 0;
    std::string Label;
    ProbeRecord* Next = nullptr;

    static void Describe(Engine::TypeBuilder<ProbeRecord>& type) {
        type.Field("Value", &ProbeRecord::Value).Field("Label", &ProbeRecord::Label).Field("Next", &ProbeRecord::Next);
    }
};

/// Counts its live instances, so a test can tell that a failed load left nothing behind.
template <typename Counted>
class LiveCount {
public:
    // The counter is static per Counted, so Lamp and Probe are counted apart, while a StrongLamp
    // counts as a Lamp because it inherits that base.
    LiveCount() { ++live; }
    ~LiveCount() { --live; }
    static inline int live = 0;
};

// Lamp holds a Ref to Probe and Probe holds Refs to Lamp, so one of the two has to be named before
// its definition.
class Probe;

class Lamp : public Engine::Behaviour, public LiveCount<Lamp> {
public:
    float Brightness = 0.0f;
    // -1 means Awake has not run, which the default Brightness of 0 could not show. After Awake it
    // holds the Brightness of that moment, so a test can tell whether the loaded value was in
    // place by then.
    float BrightnessAtAwake = -1.0f;
    bool Lit = false;
    int Toggles = 0;
    std::string Note;
    Engine::Ref<Engine::GameObject> Owner;
    Engine::Ref<Engine::GameObject> Bulb;
    Engine::Ref<Probe> Back;

    void Awake() override { BrightnessAtAwake = Brightness; }
    void Toggle() {
        Lit = !Lit;
        ++Toggles;
    }
    void SetBrightness(float brightness) { Brightness = brightness; }
    void SetNote(const std::string& note) { Note = note; }

    // Only declared here: the body uses Back, a Ref to Probe, and so stands below Probe, where
    // that type is complete.
    static void Describe(Engine::TypeBuilder<Lamp>& type);
};

class StrongLamp : public Lamp {
public:
    int Power = 0;

    static void Describe(Engine::TypeBuilder<StrongLamp>& type) {
        type.Base<Lamp>().Field("Power", &StrongLamp::Power);
    }
};

class Probe : public Engine::Behaviour, public LiveCount<Probe> {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0.0f;
    std::string Label;
    glm::vec2 Offset2{0.0f};
    glm::vec3 Offset{0.0f};
    glm::vec4 Tint{0.0f};
    // glm takes w first here, so this is the identity rotation.
    glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    Mood State = Mood::Calm;
    std::vector<int> Counts;
    Engine::Ref<Engine::GameObject> Target;
    Engine::Ref<Lamp> FirstLamp;
    Engine::Ref<Lamp> NamedLamp;
    Engine::Ref<Engine::Transform> Anchor;
    Engine::Ref<Probe> Other;
    std::vector<Engine::Ref<Lamp>> Lamps;
    ProbeRecord* Record = nullptr;
    std::vector<ProbeRecord*> Records;
    Engine::Template* Prefab = nullptr;
    // The argument lists of these three events match Lamp's described methods: none for Toggle, a
    // float for SetBrightness, a string for SetNote.
    Engine::SceneEvent<> OnUsed;
    Engine::SceneEvent<float> OnLevel;
    Engine::SceneEvent<const std::string&> OnSaid;

    static void Describe(Engine::TypeBuilder<Probe>& type) {
        type.Field("Flag", &Probe::Flag)
            .Field("Count", &Probe::Count)
            .Field("Speed", &Probe::Speed)
            .Field("Label", &Probe::Label)
            .Field("Offset2", &Probe::Offset2)
            .Field("Offset", &Probe::Offset)
            .Field("Tint", &Probe::Tint)
            .Field("Turn", &Probe::Turn)
            .Field("State", &Probe::State)
            .Field("Counts", &Probe::Counts)
            .Field("Target", &Probe::Target)
            .Field("FirstLamp", &Probe::FirstLamp)
            .Field("NamedLamp", &Probe::NamedLamp)
            .Field("Anchor", &Probe::Anchor)
            .Field("Other", &Probe::Other)
            .Field("Lamps", &Probe::Lamps)
            .Field("Record", &Probe::Record)
            .Field("Records", &Probe::Records)
            .Field("Prefab", &Probe::Prefab)
            .Field("OnUsed", &Probe::OnUsed)
            .Field("OnLevel", &Probe::OnLevel)
            .Field("OnSaid", &Probe::OnSaid);
    }
};

inline void Lamp::Describe(Engine::TypeBuilder<Lamp>& type) {
    type.Field("Brightness", &Lamp::Brightness)
        .Field("Owner", &Lamp::Owner)
        .Field("Bulb", &Lamp::Bulb)
        .Field("Back", &Lamp::Back)
        .Method("Toggle", &Lamp::Toggle)
        .Method("SetBrightness", &Lamp::SetBrightness)
        .Method("SetNote", &Lamp::SetNote);
}

// DataFixture calls this once per test on the one shared registry, so registering the same name
// and type again has to stay harmless.
inline void RegisterTypes() {
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    registry.Register<ProbeRecord>("DataProbeRecord");
    registry.Register<Lamp>("DataLamp");
    registry.Register<StrongLamp>("DataStrongLamp");
    registry.Register<Probe>("DataProbe");
}

} // namespace DataTest
