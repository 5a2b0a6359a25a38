// The host bridge against a real JVM. One JVM per process (a JVM cannot be created twice), so
// it is started by a global environment and shared by every case.
#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/Director.h"
#include "game/host/InterfaceJNI.h"
#include "game/host/JniStaticCall.h"

namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;  // the main thread's, which created the VM

// What the VM prints. It runs with -Xcheck:jni, which reports misuse of the interface (calls
// with an exception pending, local references piling up) as warnings.
std::mutex gMessagesMutex;
std::vector<std::string> gMessages;

extern "C" jint collectMessage(FILE*, const char* format, va_list args) {
    char text[1024];
    const int n = std::vsnprintf(text, sizeof text, format, args);
    std::lock_guard<std::mutex> lock(gMessagesMutex);
    if (gMessages.empty() || gMessages.back().ends_with('\n')) gMessages.emplace_back();
    gMessages.back() += text;
    return n;
}

std::vector<std::string> messagesSince(std::size_t from) {
    std::lock_guard<std::mutex> lock(gMessagesMutex);
    return {gMessages.begin() + static_cast<std::ptrdiff_t>(std::min(from, gMessages.size())),
            gMessages.end()};
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + ABC_JNI_CLASS_DIR;
        std::string check = "-Xcheck:jni";
        std::string hook = "vfprintf";
        JavaVMOption options[3];
        options[0].optionString = classPath.data();
        options[0].extraInfo = nullptr;
        options[1].optionString = check.data();
        options[1].extraInfo = nullptr;
        options[2].optionString = hook.data();
        options[2].extraInfo = reinterpret_cast<void*>(&collectMessage);
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_6;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args), JNI_OK);
        InterfaceJNI::setJavaVM(gVm);
    }
    void TearDown() override {
        InterfaceJNI::setJavaVM(nullptr);
        if (gVm) gVm->DestroyJavaVM();
        gVm = nullptr;
    }
};

struct Operation {
    const char* method;
    void (*call)();
};
const std::vector<Operation> kOperations = {
    {"BannerHide", &InterfaceJNI::BannerHide},
    {"BannerShow_Footer", &InterfaceJNI::BannerShow_Footer},
    {"BannerShow_Header", &InterfaceJNI::BannerShow_Header},
    {"IntertialCall", &InterfaceJNI::IntertialCall},
    {"RateGame", &InterfaceJNI::RateGame},
    {"MoreGame", &InterfaceJNI::MoreGame},
};
const char* const kCounters[] = {
    "BannerHideCalls", "BannerShow_FooterCalls", "BannerShow_HeaderCalls", "IntertialCallCalls",
    "RateGameCalls",   "MoreGameCalls",          "WrongSignatureCalls",    "ThrowingCalls"};

// Every call counter of the Java host class, read on the main thread.
std::map<std::string, int> counts() {
    std::map<std::string, int> out;
    jclass cls = gEnv->FindClass(InterfaceJNI::kHostActivityClass);
    if (!cls) {
        gEnv->ExceptionClear();
        ADD_FAILURE() << "test host class not on the class path: " << ABC_JNI_CLASS_DIR;
        return out;
    }
    for (const char* name : kCounters) {
        jfieldID id = gEnv->GetStaticFieldID(cls, name, "I");
        out[name] = id ? gEnv->GetStaticIntField(cls, id) : -1;
    }
    gEnv->DeleteLocalRef(cls);
    return out;
}

// What a thread looks like to the VM: JNI_OK when attached, JNI_EDETACHED when not.
jint envState() {
    JNIEnv* env = nullptr;
    return gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
}

// Runs `work` on a new native thread, waiting at most a few seconds: a bridge call that blocks
// fails the run instead of hanging it. Returns the thread's VM state after `work`.
jint onNewThread(const std::function<void()>& work) {
    std::packaged_task<jint()> task([&work] {
        work();
        return envState();
    });
    std::future<jint> result = task.get_future();
    std::thread thread(std::move(task));
    if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "a host bridge call blocked for 10 s\n");
        std::_Exit(1);
    }
    thread.join();
    return result.get();
}

// Every case: the VM's interface checks stay silent.
class HostBridge : public ::testing::Test {
protected:
    void SetUp() override { firstMessage_ = messagesSince(0).size(); }
    void TearDown() override {
        for (const std::string& m : messagesSince(firstMessage_)) ADD_FAILURE() << "JVM: " << m;
    }

private:
    std::size_t firstMessage_ = 0;
};

std::map<std::string, int> plusOne(std::map<std::string, int> m, const std::string& key) {
    ++m[key];
    return m;
}

TEST_F(HostBridge, EachOperationCallsItsHostMethodOnce) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.method);
        const auto before = counts();
        op.call();
        EXPECT_EQ(counts(), plusOne(before, std::string(op.method) + "Calls"));
        EXPECT_FALSE(gEnv->ExceptionCheck());
        EXPECT_EQ(envState(), JNI_OK) << "the VM's own thread must stay attached";
    }
}

TEST_F(HostBridge, UnknownThreadIsAttachedForTheCallAndDetachedAfter) {
    ASSERT_EQ(onNewThread([] {}), JNI_EDETACHED);
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.method);
        const auto before = counts();
        EXPECT_EQ(onNewThread(op.call), JNI_EDETACHED);
        EXPECT_EQ(counts(), plusOne(before, std::string(op.method) + "Calls"));
    }
}

TEST_F(HostBridge, ThreadAttachedByTheHostStaysAttached) {
    const auto before = counts();
    const jint after = onNewThread([] {
        JNIEnv* env = nullptr;
        ASSERT_EQ(gVm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr), JNI_OK);
        InterfaceJNI::MoreGame();
        EXPECT_EQ(envState(), JNI_OK);
        gVm->DetachCurrentThread();
    });
    EXPECT_EQ(after, JNI_EDETACHED);
    EXPECT_EQ(counts(), plusOne(before, "MoreGameCalls"));
}

TEST_F(HostBridge, MissingOrMismatchedMethodCallsNothingAndLeavesNoException) {
    struct Case {
        const char* what;
        const char* classPath;
        const char* method;
    };
    const Case cases[] = {
        {"missing method", InterfaceJNI::kHostActivityClass, "NoSuchMethod"},
        {"missing class", "com/abctrail/game/NoSuchActivity", "BannerHide"},
        {"malformed class path", "com.abctrail.game.AppActivity", "BannerHide"},
        {"method with arguments", InterfaceJNI::kHostActivityClass, "WrongSignature"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = counts();
        EXPECT_FALSE(host_bridge::callStaticVoid(gVm, c.classPath, c.method));
        EXPECT_FALSE(gEnv->ExceptionCheck());
        // The same from a thread the VM does not know: detached again on the failure path.
        bool calledThere = true, pendingThere = true;
        EXPECT_EQ(onNewThread([&] {
                      calledThere = host_bridge::callStaticVoid(gVm, c.classPath, c.method);
                      JNIEnv* env = nullptr;
                      pendingThere =
                          gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK &&
                          env->ExceptionCheck();
                  }),
                  JNI_EDETACHED);
        EXPECT_FALSE(calledThere);
        EXPECT_FALSE(pendingThere);
        EXPECT_EQ(counts(), before);
    }
}

TEST_F(HostBridge, ExceptionFromTheHostMethodIsCleared) {
    const auto before = counts();
    EXPECT_TRUE(host_bridge::callStaticVoid(gVm, InterfaceJNI::kHostActivityClass, "Throwing"));
    EXPECT_FALSE(gEnv->ExceptionCheck());
    EXPECT_EQ(counts(), plusOne(before, "ThrowingCalls"));
}

TEST_F(HostBridge, ManyCallsOnOneAttachedThreadKeepNoLocalReferences) {
    // The engine's thread never returns to Java, so each call must free what it looked up;
    // the interface checks warn once local references pile up past the frame's capacity.
    const auto before = counts();
    for (int i = 0; i < 100; ++i) InterfaceJNI::RateGame();
    EXPECT_EQ(counts().at("RateGameCalls"), before.at("RateGameCalls") + 100);
}

// Without a VM the requests go to the engine's host service (the headless runner's log).
class RecordingHost : public eng::HostService {
public:
    void request(const std::string& call) override { calls.push_back(call); }
    std::vector<std::string> calls;
};

TEST_F(HostBridge, WithoutAVmRequestsGoToTheHostService) {
    RecordingHost host;
    eng::Services services;
    services.host = &host;
    eng::director().setServices(services);
    InterfaceJNI::setJavaVM(nullptr);
    const auto before = counts();
    std::vector<std::string> expected;
    for (const Operation& op : kOperations) {
        op.call();
        expected.push_back(op.method);
    }
    InterfaceJNI::setJavaVM(gVm);
    eng::Director::reset();
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(counts(), before);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new JvmEnvironment);
    return RUN_ALL_TESTS();
}
