#pragma once
// Fire-and-forget requests to the host activity (banners, interstitials, rating, more apps).
//
// Each operation calls one static "()V" method of the host activity class through the Java
// Native Interface, on the calling thread (attached for the call if the VM does not know it).
// Where the platform has set no Java VM (headless runner, desktop player), the request goes to
// the engine's host service instead.
#ifdef ABC_HAVE_JNI
#include <jni.h>
#endif

class InterfaceJNI {
public:
    static void BannerHide();
    static void BannerShow_Footer();
    static void BannerShow_Header();
    static void IntertialCall();
    static void RateGame();
    static void MoreGame();

    // Slash-separated path of the host activity class.
    static constexpr const char* kHostActivityClass = "com/abctrail/game/AppActivity";

#ifdef ABC_HAVE_JNI
    // The process's Java VM, set by the platform (Android: the library's load hook; tests: the
    // VM they create). Null returns the requests to the host service.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
#endif
};
