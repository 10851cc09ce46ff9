# Warnings are fatal for our own sources only; JUCE's are compiled without them.
add_library(zpedals_warnings INTERFACE)
target_compile_options(zpedals_warnings INTERFACE
  -Wall -Wextra -Werror -Wno-dangling-pointer)
