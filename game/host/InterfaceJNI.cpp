/*
 * Each public request passes its own name to callHost, which chooses the route at the moment of
 * the call.
 */
#include "game/host/InterfaceJNI.h"

#include <atomic>

#include "engine/runtime/Director.h"
#include "game/host/JniStaticCall.h"

namespace {

#ifdef ABC_HAVE_JNI
// Atomic, so the VM can be set on one thread while another is making a request.
std::atomic<JavaVM*> javaVm{nullptr};
#endif

void callHost(const char* method) {
#ifdef ABC_HAVE_JNI
    if (JavaVM* vm = javaVm.load()) {
        // The result is ignored: once a VM is set, a failed Java call is not retried through the
        // host service.
        host_bridge::callStaticVoid(vm, InterfaceJNI::kHostActivityClass, method);
        return;
    }
#endif
    eng::director().host().request(method);
}

}  // namespace

void InterfaceJNI::BannerHide() {
    callHost("BannerHide");
}
void InterfaceJNI::BannerShow_Footer() {
    callHost("BannerShow_Footer");
}
void InterfaceJNI::BannerShow_Header() {
    callHost("BannerShow_Header");
}
void InterfaceJNI::IntertialCall() {
    callHost("IntertialCall");
}
void InterfaceJNI::RateGame() {
    callHost("RateGame");
}
void InterfaceJNI::MoreGame() {
    callHost("MoreGame");
}

#ifdef ABC_HAVE_JNI
void InterfaceJNI::setJavaVM(JavaVM* vm) {
    javaVm.store(vm);
}
JavaVM* InterfaceJNI::javaVM() {
    return javaVm.load();
}
#endif
