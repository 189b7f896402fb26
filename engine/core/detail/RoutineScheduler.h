#pragma once
// Internal: resumes routines at their points of the frame. Game code uses
// Component::StartRoutine and the awaitables of Routine.h instead.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace dw {

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::string name;
    bool finished = false;
    bool running = false;        // inside resume right now
    bool stopRequested = false;  // stopped while running: destroyed at its next suspension
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
};

enum class RoutinePhase { AfterFixedStep, AfterUpdate, EndOfFrame };

class RoutineScheduler {
public:
    static RoutineHandle Start(Component* owner, Routine routine, std::string name);
    static void Stop(const std::shared_ptr<RoutineState>& state);
    static void StopAll(Component* owner);
    static void Resume(RoutinePhase phase);
    static size_t RunningCount();
    static void Clear();  // engine shutdown

    // Used by the child awaiter: starts `child` under the parent's owner.
    static std::shared_ptr<RoutineState> StartChild(Routine::Handle parent, Routine::Handle child);
};

}  // namespace dw
