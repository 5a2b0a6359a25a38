#pragma once
// One call of a static "()V" Java method through a given VM: the steps every InterfaceJNI
// operation runs. Only game/host and its tests include this.
#ifdef ABC_HAVE_JNI
#include <jni.h>

namespace host_bridge {

// Gets the current thread's environment (version 1.6), attaching the thread if the VM does not
// know it; finds `classPath` and its static method `method` "()V"; calls it when found; clears
// any exception the lookups or the call left pending; detaches the thread again if it was
// attached here. Returns true when the method was called.
bool callStaticVoid(JavaVM* vm, const char* classPath, const char* method);

}  // namespace host_bridge
#endif
