#pragma once

// Registers the components of the memorabilia, glossary and music room screens by the type
// names their templates use. Called from MenuComponents::Register().
class CollectionComponents {
public:
    static void Register();
};
