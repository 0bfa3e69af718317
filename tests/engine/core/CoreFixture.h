/*
 * Recorder appends each callback to one shared list, and a test reads engine behaviour off the
 * order of the entries. The other components supply an execution order, references and an
 * exception. WorldFixture empties the list before each test.
 */
#pragma once
// The components the core tests watch the engine with, and a fresh world per test.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::test {

/// Every callback a Recorder received, "<id>.<callback>", in order.
inline std::vector<std::string> gCalls;

// `id` can be set only once the component exists. Callbacks that run while it is being added are
// therefore logged under "r".
class Recorder : public Component {
    MM_COMPONENT(Recorder)
public:
    std::string id = "r";
    int value = 0;
    void Awake() override { gCalls.push_back(id + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id + ".OnEnable"); }
    void Start() override { gCalls.push_back(id + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(id + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(id + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id + ".OnDestroy"); }
    // The return value tells the sender whether the message was handled, and just "OnGoal" is.
    bool ReceiveMessage(std::string_view m) override {
        if (m != "OnGoal") return false;
        gCalls.push_back(id + ".OnGoal");
        return true;
    }
};

// Inherits the recording, so the effect of its order shows up in gCalls among the other recorders.
class Early : public Recorder {
    MM_COMPONENT(Early)
public:
    int ExecutionOrder() const override { return -100; }
};

// Holds references to an object, to a component and in a list, and overrides no callbacks.
class Linker : public Component {
    MM_COMPONENT(Linker)
public:
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    std::vector<Ref<Transform>> list;
};

class Thrower : public Component {
    MM_COMPONENT(Thrower)
public:
    void Update() override { throw std::runtime_error("boom"); }
};

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives a test, so entries left by an earlier one, such as those from its
        // world being destroyed, have to go.
        gCalls.clear();
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(false); }
    World world;
    // Matches any part of an entry: "Update" also drops LateUpdate and FixedUpdate, while
    // ".Update" leaves those two in.
    std::vector<std::string> Without(const std::string& fragment) {
        std::vector<std::string> out;
        for (auto& c : gCalls)
            if (c.find(fragment) == std::string::npos) out.push_back(c);
        return out;
    }
};

}  // namespace engine::test
