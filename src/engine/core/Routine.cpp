/*
 * Connects routines to the log, the clock and the world: an escaping exception is logged instead
 * of passed on to whoever resumed the routine, and a handle asks the current world whether its id
 * still runs.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("exception in a routine: ", e.what());
    } catch (...) {
        Log::Error("exception in a routine");
    }
}

bool RoutineHandle::IsRunning() const {
    return id && World::HasCurrent() && World::Current().IsRoutineRunning(id);
}

namespace detail {
double GameTimeNow() { return Time::time(); }
double RealTimeNow() { return Time::unscaledTime(); }
uint64_t FrameNow() { return Time::frameCount(); }
}  // namespace detail

}  // namespace engine
