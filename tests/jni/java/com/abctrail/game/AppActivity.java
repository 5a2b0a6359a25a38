package com.abctrail.game;

// Stand-in for the host activity: the six requests only count their calls.
public class AppActivity {
    public static int BannerHideCalls;
    public static int BannerShow_FooterCalls;
    public static int BannerShow_HeaderCalls;
    public static int IntertialCallCalls;
    public static int RateGameCalls;
    public static int MoreGameCalls;
    // Methods the bridge must not call, or that misbehave when called.
    public static int WrongSignatureCalls;
    public static int ThrowingCalls;

    public static void BannerHide() { BannerHideCalls++; }
    public static void BannerShow_Footer() { BannerShow_FooterCalls++; }
    public static void BannerShow_Header() { BannerShow_HeaderCalls++; }
    public static void IntertialCall() { IntertialCallCalls++; }
    public static void RateGame() { RateGameCalls++; }
    public static void MoreGame() { MoreGameCalls++; }

    public static void WrongSignature(int unused) { WrongSignatureCalls++; }
    public static void Throwing() {
        ThrowingCalls++;
        throw new IllegalStateException("host failure");
    }
}
