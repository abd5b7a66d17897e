/*
 * Lets a test compare one list of strings to see which objects received which interface events and
 * in what order, since the handlers format a short text and append it through the same helper.
 */
#pragma once

#include "core/Behaviour.h"
#include "core/GameObject.h"
#include "ui/IBeginDragHandler.h"
#include "ui/ICancelHandler.h"
#include "ui/IDragHandler.h"
#include "ui/IEndDragHandler.h"
#include "ui/IPointerClickHandler.h"
#include "ui/IPointerDownHandler.h"
#include "ui/IPointerUpHandler.h"

#include <string>
#include <vector>

/// Writes "<object>:<event>" into a shared list for every interface event it receives; drags also note the delta.
class PointerRecorder : public Engine::Behaviour,
                        public Engine::IPointerDownHandler,
                        public Engine::IPointerUpHandler,
                        public Engine::IPointerClickHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler,
                        public Engine::ICancelHandler {
public:
    // Keeps a reference, so the caller's vector must outlive any event sent to this object.
    // Several recorders may share one vector, which then holds their events in the order of
    // arrival.
    explicit PointerRecorder(std::vector<std::string>& log) : _log(log) {}

    void OnPointerDown(const Engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(const Engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const Engine::PointerEventData&) override { Note("click"); }
    void OnBeginDrag(const Engine::PointerEventData& data) override {
        // Notes where the press began, not where the pointer is when the drag starts. The cast
        // drops the fraction: 12.9 becomes "begin@12".
        Note("begin@" + std::to_string(static_cast<int>(data.pressPosition.x)));
    }
    void OnDrag(const Engine::PointerEventData& data) override {
        // Both parts are cut towards zero, so a move of (3.7, -0.5) reads "drag3,0".
        Note("drag" + std::to_string(static_cast<int>(data.delta.x)) + "," +
             std::to_string(static_cast<int>(data.delta.y)));
    }
    void OnEndDrag(const Engine::PointerEventData&) override { Note("end"); }
    void OnCancel() override { Note("cancel"); }

private:
    void Note(const std::string& what) { _log.push_back(gameObject().name() + ":" + what); }

    std::vector<std::string>& _log;
};
