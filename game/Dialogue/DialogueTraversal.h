#pragma once

#include "core/Routine.h"

class IDialogueSpeaker;
class NodeObject;

/// The timing of one node of a conversation, in game time: its lines one after another, each lasting its clip, a
/// pause for the last subtitles to be read, then its answers, or the end when it has none.
class DialogueTraversal {
public:
    /// Seconds between a node's last line and its answers (or the end).
    static constexpr float SubtitleHideTime = 1.5f;

    /// The run at `node`, to be started on the component that plays the conversation, which must outlive the
    /// node and itself be `speaker` or own it (the routine stops with that component).
    static Engine::Routine Talking(NodeObject& node, IDialogueSpeaker& speaker);
};
