#pragma once

#include "Infrastructure/Services/ICoroutineRunner.h"
#include "Infrastructure/Services/IService.h"
#include "core/Ref.h"
#include "core/Routine.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Subtitles_View;

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Infrastructure::Services {

/// Speaks the lines of conversations: each line plays at once on its speaker's source and its subtitles show at once
/// on the player's subtitles view. The clips said since the service was last idle form a queue that a routine on the
/// start-up component walks step by step, refreshing the latest subtitles, until the queue is empty again.
class DialogueService final : public IService, public std::enable_shared_from_this<DialogueService> {
public:
    /// Seconds the queue waits beyond a line's length before its next step.
    static constexpr float QUEUE_GAP = 0.5f;

    /// The subtitles switch starts as the player last left it (on when never set).
    explicit DialogueService(ICoroutineRunner& coroutineRunner);

    /// The player's subtitles view; handed over once, when the player object is created.
    void Construct(Subtitles_View& subtitlesView);
    /// Says one line: plays `clip` once on `source` (over whatever it plays) and shows `subtitles` paced over the
    /// clip's length, unless the subtitles are switched off.
    void SayThis(Engine::AudioClip* clip, const std::string& subtitles, Engine::AudioSource* source);
    /// Plays the clip once on the source, without subtitles and without the queue.
    void PlayAudioClip(Engine::AudioClip* clip, Engine::AudioSource* source);
    /// The subtitles switch, for the whole game; off, lines are heard but not shown. Kept with the preferences.
    void SwitchSubsVisibility(bool toggle);
    bool SubsVisibility() const { return _menuSubsToggle; }

    /// A queue routine is under way.
    bool IsBusy() const { return _coroutineIsPlaying; }
    /// The clips said since the queue was last idle.
    std::size_t QueuedCount() const { return _playList.size(); }

private:
    void SayThis(bool showSubs, Engine::AudioClip* clip, Engine::AudioSource* source);
    void ShowSubtitles(Engine::AudioClip* clip);
    /// Holds the service while it runs; `audioClip` started the batch and paces every step.
    static Engine::Routine PlayQueue(std::shared_ptr<DialogueService> self, Engine::AudioClip* audioClip);

    Engine::Ref<Subtitles_View> _subtitlesView;
    std::vector<Engine::AudioClip*> _playList;
    std::size_t _trackNumber = 0;
    bool _coroutineIsPlaying = false;
    std::string _subtitles;
    bool _menuSubsToggle = true;
    bool _missingViewReported = false;
    ICoroutineRunner& _coroutineRunner;
};

} // namespace Infrastructure::Services
