// The one instance of each screen, built on first reference and kept until the program ends.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace shell {

class Screen;

class ScreenRegistry
{
public:
    using Factory = std::unique_ptr<Screen> (*)(ScreenRegistry &);

    ScreenRegistry();
    ~ScreenRegistry();
    ScreenRegistry(const ScreenRegistry &) = delete;
    ScreenRegistry &operator=(const ScreenRegistry &) = delete;

    /** Makes a screen known by its name; it is built only when first referred to. */
    void add(std::string_view name, Factory factory);
    template <class S>
    void add()
    {
        add(S::layout.name, [](ScreenRegistry &registry) -> std::unique_ptr<Screen> {
            return std::make_unique<S>(registry);
        });
    }

    /** True when a screen of that name can be built. */
    bool knows(std::string_view name) const;
    /** The one instance of the screen, built (hidden) on first reference. */
    Screen &get(std::string_view name);
    /** The screen if it has been built, otherwise null; builds nothing. */
    Screen *built(std::string_view name) const;
    /** Every screen built so far, in the order they were built. */
    std::vector<Screen *> builtScreens() const;

private:
    struct Slot
    {
        std::string_view name;
        Factory factory;
        std::unique_ptr<Screen> screen;
        int builtAs = 0; // order of building, 0 while not built
    };
    Slot *slot(std::string_view name);
    const Slot *slot(std::string_view name) const;

    std::vector<Slot> m_slots;
    int m_built = 0;
};

} // namespace shell
