// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace {

using namespace engine;

// Writes "<name>.<Hook>" for every lifecycle call it gets.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string id) : log(log), id(std::move(id)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* hook) { log.push_back(id + "." + hook); }
    std::vector<std::string>& log;
    std::string id;
};

class ObjectTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the engine, whose shutdown still logs
    Engine engine;
    Scene& scene = engine.GetScene();
};

TEST_F(ObjectTest, LifecycleCallsComeInOrder) {
    Object& parent = scene.CreateObject("parent");
    Object& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>(log, "c");
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));

    log.clear();
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate", "c.Update", "c.LateUpdate"}));

    log.clear();
    parent.SetActive(false);
    engine.Frame();
    child.SetActive(false);  // already inactive in the hierarchy: no second OnDisable
    parent.SetActive(true);  // child still off by itself
    child.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));

    log.clear();
    scene.Destroy(parent);
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Adds a Recorder to its object the first time it is enabled (or disabled).
class Adder : public Component {
public:
    Adder(std::vector<std::string>& log, bool onDisable) : log(log), onDisable(onDisable) {}
    void OnEnable() override {
        if (!onDisable) Add();
    }
    void OnDisable() override {
        if (onDisable) Add();
    }

private:
    void Add() {
        if (!std::exchange(added, true)) GetObject().AddComponent<Recorder>(log, "added");
    }
    std::vector<std::string>& log;
    bool onDisable;
    bool added = false;
};

TEST_F(ObjectTest, AComponentAddedWhileItsObjectSwitchesIsToldOnce) {
    struct Case {
        bool onDisable;
        std::vector<std::string> expected;
    } cases[] = {
        {false, {"added.Awake", "added.OnEnable"}},  // added while switching on
        {true, {"added.Awake"}},                     // added while switching off: never enabled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onDisable ? "OnDisable" : "OnEnable");
        log.clear();
        Object& o = scene.CreateObject("o");
        o.SetActive(c.onDisable);
        o.AddComponent<Adder>(log, c.onDisable);
        o.SetActive(!c.onDisable);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(ObjectTest, ComponentAddedInactiveStartsWhenActivated) {
    Object& o = scene.CreateObject("o");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>(log, "r");
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake"}));
    EXPECT_FALSE(r.IsStarted());
    o.SetActive(true);
    r.SetEnabled(false);
    engine.Frame();
    r.SetEnabled(true);
    engine.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start",
                                             "r.Update", "r.LateUpdate"}));
}

TEST_F(ObjectTest, ChildOrderAndSiblingIndex) {
    Object& root = scene.CreateObject("root");
    Object& a = scene.CreateObject("a", &root);
    Object& b = scene.CreateObject("b", &root);
    Object& c = scene.CreateObject("c", &root);
    auto names = [&] {
        std::string s;
        for (Object* o : root.Children()) s += o->name;
        return s;
    };
    EXPECT_EQ(names(), "abc");
    a.SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    a.SetAsFirstSibling();
    EXPECT_EQ(names(), "abc");
    c.SetSiblingIndex(1);
    EXPECT_EQ(names(), "acb");
    b.SetSiblingIndex(-5);
    EXPECT_EQ(names(), "bac");
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetSiblingIndex(99);
    EXPECT_EQ(c.GetSiblingIndex(), 2);

    // Reparenting appends at the end; a cycle is refused.
    ASSERT_TRUE(b.SetParent(&c));
    EXPECT_EQ(names(), "ac");
    EXPECT_EQ(root.Find("c/b"), &b);
    EXPECT_EQ(root.Find("c/x"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    EXPECT_FALSE(root.SetParent(&b));
    EXPECT_FALSE(c.SetParent(&c));
    EXPECT_EQ(root.Parent(), nullptr);
    ASSERT_TRUE(b.SetParent(nullptr));
    EXPECT_EQ(scene.Roots().back(), &b);
}

TEST_F(ObjectTest, ReparentingUnderAnInactiveObjectDisables) {
    Object& off = scene.CreateObject("off");
    off.SetActive(false);
    Object& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(log, "r");
    log.clear();
    o.SetParent(&off);
    o.SetParent(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(ObjectTest, FindByTagNameAndType) {
    Object& root = scene.CreateObject("GameRoot");
    root.tag = "GameRoot";
    Object& a = scene.CreateObject("card", &root);
    a.tag = "Card";
    Object& b = scene.CreateObject("card", &root);
    b.tag = "Card";
    b.AddComponent<Recorder>(log, "b");
    Object& hidden = scene.CreateObject("hidden", &root);
    hidden.tag = "Card";
    hidden.AddComponent<Recorder>(log, "h");
    hidden.SetActive(false);

    EXPECT_EQ(scene.FindWithTag("GameRoot"), &root);
    EXPECT_EQ(scene.FindWithTag("Card"), &a);
    EXPECT_EQ(scene.FindAllWithTag("Card").size(), 2u);
    EXPECT_EQ(scene.FindWithTag("None"), nullptr);
    EXPECT_EQ(scene.Find("card"), &a);
    EXPECT_EQ(scene.Find("GameRoot/hidden"), &hidden);
    EXPECT_EQ(scene.Find("hidden"), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), b.GetComponent<Recorder>());
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
}

TEST_F(ObjectTest, ClearKeepsObjectsMarkedToSurvive) {
    Object& keep = scene.CreateObject("keep");
    keep.dontDestroyOnLoad = true;
    Object& gone = scene.CreateObject("gone");
    scene.CreateObject("child", &gone).AddComponent<Recorder>(log, "child");
    scene.Clear(true);
    engine.Frame();
    ASSERT_EQ(scene.Roots().size(), 1u);
    EXPECT_EQ(scene.Roots()[0], &keep);
    EXPECT_EQ(log.back(), "child.OnDestroy");
    scene.Clear(false);
    engine.Frame();
    EXPECT_TRUE(scene.Roots().empty());
}

// A component that destroys other objects and makes new ones while being destroyed.
class Chain : public Component {
public:
    Object* next = nullptr;
    int* destroyed = nullptr;
    void OnDestroy() override {
        ++*destroyed;
        if (next) GetObject().Scene().Destroy(*next);
        GetObject().Scene().CreateObject("made during destroy", &GetObject());
    }
};

TEST_F(ObjectTest, DestroyingFromOnDestroyIsSafe) {
    int destroyed = 0;
    Object& a = scene.CreateObject("a");
    Object& b = scene.CreateObject("b");
    Object& c = scene.CreateObject("c", &a);
    auto& ca = a.AddComponent<Chain>();
    ca.destroyed = &destroyed;
    ca.next = &b;
    auto& cb = b.AddComponent<Chain>();
    cb.destroyed = &destroyed;
    auto& cc = c.AddComponent<Chain>();
    cc.destroyed = &destroyed;
    cc.next = &a;  // its own parent, already marked
    scene.Destroy(c);
    scene.Destroy(a);
    engine.Frame();
    EXPECT_EQ(destroyed, 3);
    // Only the objects made during destruction remain (as roots: their parents were going).
    EXPECT_EQ(scene.ObjectCount(), 3u);
    for (Object* root : scene.Roots()) EXPECT_EQ(root->name, "made during destroy");
}

TEST_F(ObjectTest, PauseReachesActiveComponents) {
    scene.CreateObject("on").AddComponent<Recorder>(log, "on");
    Object& off = scene.CreateObject("off");
    off.AddComponent<Recorder>(log, "off");
    off.SetActive(false);
    log.clear();
    engine.Pause(true);
    engine.Pause(true);
    engine.Pause(false);
    EXPECT_EQ(log, (std::vector<std::string>{"on.Pause", "on.Resume"}));
}

}  // namespace
