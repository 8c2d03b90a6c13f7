#pragma once

// Makes every game component that scene and template files may name known to the loader by its
// type name: the one place that calls each folder's registration list (<Folder>Components in
// that folder). The program calls it before it registers its scenes, the test main and the
// benchmarks before they load any; safe to call more than once.
//
// A component joins the list of its own folder (see the comment at the top of any of them). A
// new game folder with components made from data gets its own list, called from Register().
class GameComponents {
public:
    static void Register();
};
