// The navigation rule: hide the current screen, get the target (building it), let go of what
// the hidden screen holds, show the target.
#include "navigation.h"

#include "memory.h"
#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"

namespace shell {

void navigate(Screen &from, std::string_view target)
{
    ScreenRegistry &registry = from.registry();
    if (!registry.knows(target))
        return;
    from.hide();
    Screen &to = registry.get(target);
    letGoOfHidden(from, to);
    to.present(&from);
}

void quit()
{
    rt::end();
}

} // namespace shell
