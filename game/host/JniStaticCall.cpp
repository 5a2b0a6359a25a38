#include "game/host/JniStaticCall.h"

#ifdef ABC_HAVE_JNI

namespace host_bridge {

namespace {

jint attach(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, nullptr);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

// A failed lookup (or a throwing host method) leaves a Java exception pending; clear it so
// that the thread goes back to the host clean.
void clearPending(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

bool callStaticVoid(JavaVM* vm, const char* classPath, const char* method) {
    if (!vm || !classPath || !method) return false;

    JNIEnv* env = nullptr;
    bool attachedHere = false;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        if (attach(vm, &env) != JNI_OK || !env) return false;
        attachedHere = true;
    } else if (got != JNI_OK || !env) {
        return false;  // e.g. the VM does not offer version 1.6
    }

    bool called = false;
    if (jclass cls = env->FindClass(classPath)) {
        if (jmethodID id = env->GetStaticMethodID(cls, method, "()V")) {
            env->CallStaticVoidMethod(cls, id);
            called = true;
        }
        clearPending(env);
        // The engine's thread may never return to Java, so local references would pile up.
        env->DeleteLocalRef(cls);
    } else {
        clearPending(env);
    }

    if (attachedHere) vm->DetachCurrentThread();
    return called;
}

}  // namespace host_bridge

#endif
