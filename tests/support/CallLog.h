#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"

#include <string>
#include <vector>

/// A shared list of "Name.Call" entries that test behaviours append to, to check the order of lifecycle calls.
struct CallLog {
    std::vector<std::string> calls;
    void Add(const std::string& entry) { calls.push_back(entry); }
    void Clear() { calls.clear(); }
};

/// Records every lifecycle call it receives into a CallLog, under its object's name.
class RecordingBehaviour : public Engine::Behaviour {
public:
    explicit RecordingBehaviour(CallLog* log = nullptr) : _log(log) {}
    void SetLog(CallLog* log) { _log = log; }
    int updates = 0;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++updates;
        Record("Update");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* call) {
        if (_log)
            _log->Add(gameObject().name() + "." + call);
    }
    CallLog* _log;
};
