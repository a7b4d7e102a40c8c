# Optimised builds get the hardening a distribution expects of a program that
# reads files from outside: checked string and memory calls, stack protection,
# and a read-only relocation table bound at start (PIE is the compiler's default).
set(NURARIKO_OPTIMISED $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
add_compile_options($<${NURARIKO_OPTIMISED}:-D_FORTIFY_SOURCE=2> $<${NURARIKO_OPTIMISED}:-fstack-protector-strong>)
add_link_options($<${NURARIKO_OPTIMISED}:LINKER:-z,relro,-z,now>)
