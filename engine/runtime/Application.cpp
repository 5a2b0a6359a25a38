/*
 * Remembers the latest Application constructed and forgets it when that same object is destroyed.
 */
#include "engine/runtime/Application.h"

namespace eng {

namespace {
Application* latest = nullptr;
}

Application::Application() {
    latest = this;
}

Application::~Application() {
    if (latest == this) latest = nullptr;
}

Application* Application::instance() {
    return latest;
}

}  // namespace eng
