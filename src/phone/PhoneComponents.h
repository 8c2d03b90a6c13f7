#pragma once

// The components of src/phone/ that scene and template files may name, registered with the
// loader by type name. To add one: include its header in PhoneComponents.cpp and add a line
//
//     R::Register<MyComponent>("MyComponent");
//
// to Register() there (the name is the one the data files use, the class name). Nothing else is
// needed: GameComponents::Register() calls this list, and the data-file test fails while a scene
// or template names a type that no list registers.
class PhoneComponents {
public:
    // Called once, from GameComponents::Register().
    static void Register();
};
