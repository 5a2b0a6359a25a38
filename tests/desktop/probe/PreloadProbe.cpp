// A library no program links: StartLibrariesTest loads it through LibraryPreload to see it come
// and go.
extern "C" int abcPreloadProbe() {
    return 7;
}
