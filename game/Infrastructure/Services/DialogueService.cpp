/*
 * Speaks lines at once while a timed queue keeps count of them. The public SayThis stores the
 * text, queues the clip through the private overload, which starts PlayQueue when none is running,
 * and then plays the sound. PlayQueue plays no audio: it steps _trackNumber through _playList,
 * shows the subtitles again and empties the list at the end.
 */
#include "Infrastructure/Services/DialogueService.h"

#include "Settings/Options.h"
#include "Subtitles/Subtitles_View.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Debug.h"

namespace Infrastructure::Services {

namespace {

// A missing clip counts as zero seconds, so a batch it starts waits only QUEUE_GAP at each step.
float LengthOf(const Engine::AudioClip* clip) {
    return clip ? clip->length() : 0.0f;
}

} // namespace

DialogueService::DialogueService(ICoroutineRunner& coroutineRunner)
    : _menuSubsToggle(Settings::Options::GetBool(Settings::Options::SUBTITLES, true)),
      _coroutineRunner(coroutineRunner) {}

void DialogueService::Construct(Subtitles_View& subtitlesView) {
    _subtitlesView = subtitlesView;
}

void DialogueService::SayThis(Engine::AudioClip* clip, const std::string& subtitles, Engine::AudioSource* source) {
    // Stored before queueing, because ShowSubtitles reads this field; later queue steps therefore
    // show whichever text was said last.
    _subtitles = subtitles;
    SayThis(true, clip, source);
    PlayAudioClip(clip, source);
}

void DialogueService::PlayAudioClip(Engine::AudioClip* clip, Engine::AudioSource* source) {
    if (source && clip)
        source->PlayOneShot(clip);
}

void DialogueService::SwitchSubsVisibility(bool toggle) {
    _menuSubsToggle = toggle;
    Settings::Options::SetBool(Settings::Options::SUBTITLES, toggle);
}

// The service must be owned by a shared_ptr, as shared_from_this throws otherwise.
void DialogueService::SayThis(bool showSubs, Engine::AudioClip* clip, Engine::AudioSource*) {
    _playList.push_back(clip);
    if (!_coroutineIsPlaying) {
        _trackNumber = 0;
        // A runner that cannot run routines (switched off) leaves nothing to empty the list later.
        if (!_coroutineRunner.StartCoroutine(PlayQueue(shared_from_this(), clip)))
            _playList.clear();
    }
    if (showSubs && _menuSubsToggle)
        ShowSubtitles(clip);
}

void DialogueService::ShowSubtitles(Engine::AudioClip* clip) {
    if (_subtitlesView) {
        _subtitlesView->ShowSubtitles(_subtitles, LengthOf(clip));
    } else if (!_missingViewReported) {
        _missingViewReported = true;
        Engine::Debug::LogWarning("DialogueService has no subtitles view yet; lines are heard without subtitles");
    }
}

// Example: a 2-second clip starts a batch and a second clip is said meanwhile. The first step
// raises _trackNumber to 1 and waits 2.5 seconds; the list now holds two clips, so another step
// shows the subtitles for entry 1, raises the number to 2, waits 2.5 seconds again and ends.
Engine::Routine DialogueService::PlayQueue(std::shared_ptr<DialogueService> self, Engine::AudioClip* audioClip) {
    do {
        self->_coroutineIsPlaying = true;
        // The first step would repeat what SayThis has just shown; later steps refresh the latest line.
        if (self->_menuSubsToggle && self->_trackNumber > 0)
            self->ShowSubtitles(self->_playList[self->_trackNumber]);
        ++self->_trackNumber;
        co_await Engine::WaitForSeconds{LengthOf(audioClip) + QUEUE_GAP};
    } while (self->_trackNumber < self->_playList.size());
    // List and flag are reset with no wait in between, so the next line said starts a fresh batch.
    self->_playList.clear();
    self->_coroutineIsPlaying = false;
}

} // namespace Infrastructure::Services
