#pragma once

#include "core/Event.h"
#include "platform/AutomationScript.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace Engine {

class InputEventSink;

/// Plays an automation script into the game as if a player did it: raw events go into the input module's frame
/// queue (and from there to the devices and the interface), clicks press a named button through the event system
/// once it can be clicked, screenshot lines ask for a picture. Lines that wait for a trace event hear every trace
/// line written (Trace::written), whether or not a trace file is open. Each click writes the trace line
/// `automation_click` (`name`, `clicked`).
class AutomationPlayer {
public:
    /// Takes a picture of the next frame drawn into the given file.
    using PictureTaker = std::function<void(const std::filesystem::path& file)>;

    /// `input` (the world's input module) must outlive the player.
    AutomationPlayer(AutomationScript script, InputEventSink& input);
    ~AutomationPlayer();
    AutomationPlayer(const AutomationPlayer&) = delete;
    AutomationPlayer& operator=(const AutomationPlayer&) = delete;

    /// Where screenshot lines go: files relative to `dataFolder`, taken by `take` (the renderer's). Without it (a
    /// headless run) a screenshot line is skipped with a note in the log.
    void SetPictureTaker(std::filesystem::path dataFolder, PictureTaker take);

    /// Applies what is due: the frame loop calls it as each frame begins, before the world ticks. A click that
    /// became due waits here, frame after frame, until its button can be clicked or its time-out passes.
    void ApplyDue();
    /// The script has asked the game to quit.
    bool quitRequested() const { return _quitRequested; }

private:
    struct WaitingClick {
        AutomationEvent event;
        /// Unscaled seconds at which the line became due.
        double dueSince;
    };

    bool TakeDue();
    void Apply(const AutomationEvent& event);
    bool TryClicks();
    void Click(const AutomationEvent& event);
    void GiveUp(const AutomationEvent& event);
    void Screenshot(const AutomationEvent& event);

    AutomationScript _script;
    InputEventSink& _input;
    std::vector<WaitingClick> _waitingClicks;
    std::filesystem::path _dataFolder;
    PictureTaker _takePicture;
    ListenerToken _traceToken = 0;
    bool _quitRequested = false;
};

} // namespace Engine
