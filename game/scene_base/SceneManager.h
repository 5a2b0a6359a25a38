#pragma once
// Every change of screen: empty the texture cache, build the destination layer, wrap it in a
// fresh engine scene, and replace the running scene (or run it first). No scene stack.
class SceneManager {
public:
    static void OnMainMenu();
    static void OnLearn_Part1();
    static void OnLearn_Part2_Trace();
    // The parents' corner, reached through the parent gate on the menu.
    static void OnParentsCorner();
    // Who is playing (two or more children), and the parents' pages about the children.
    static void OnProfileChooser();
    static void OnChildrenPage();
    static void OnChildReport();
    static void OnNamePage();
};
