# What each test links and what the build makes before it runs: one row a test, sorted by
# name. A new tests/NAME_test.cpp needs its row here (the configure step stops without one).
#
#   orvane_test(NAME  LINKS library...  NEEDS target...  DEFINES NAME="value"...)
#
# LINKS are the libraries the test calls (tests/support is always linked, with GoogleTest).
# NEEDS are the targets its runs use, built first where the build has them: the programs it
# starts, the game's data it reads (pictures, messages, music), the tools it calls.
# DEFINES are compile definitions beyond the three every test gets (ORVANE_SOURCE_DIR,
# ORVANE_BINARY_DIR, ORVANE_GAME_DIR); a tool's path is "$<TARGET_FILE:tool>".
# A test that needs more than that (a helper program, a source of its own) says so below
# the table.

# What the scenario tests of one program run and read.
set(game_data pictures messages catalogues)
set(hub_run ORVANE)
set(folga3_run FOLGA3 ORVANE ${game_data})
set(folga5_run FOLGA5)
set(folga7_run FOLGA7 ${game_data})
set(whole_game ORVANE FOLGA3 FOLGA5 FOLGA7 FOLGA2 FOLGA4 FOLGA6 FOLGA8 orvane-save ${game_data} music)
set(shots image_core png_io)

orvane_test(bios_video_test          LINKS pc)
orvane_test(catalogue_test           LINKS rt engine  NEEDS catalogues
            DEFINES CMAKE_PATH="${CMAKE_COMMAND}")
orvane_test(dos_exec_test            LINKS pc  NEEDS dos_child
            DEFINES DOS_CHILD_PATH="$<TARGET_FILE:dos_child>")
orvane_test(dos_exec_linked_test     LINKS pc host)
orvane_test(dos_files_test           LINKS pc)
orvane_test(dos_memory_test          LINKS pc)
orvane_test(dos_names_test           LINKS pc)
orvane_test(dos_roots_test           LINKS pc)
orvane_test(e2e_play_test            LINKS ${shots}  NEEDS ${whole_game})
orvane_test(engine_game_state_test   LINKS engine)
orvane_test(engine_mouse_test        LINKS engine)
orvane_test(engine_text_renderer_test LINKS engine)
orvane_test(english_pictures_test    LINKS picc_core  NEEDS pictures)
orvane_test(fm_chip_test             LINKS pc)
orvane_test(fm_emulator_test         LINKS adplug_cores)
orvane_test(fm_driver_test           LINKS pc  NEEDS cmfc  DEFINES CMFC_PATH="$<TARGET_FILE:cmfc>")
orvane_test(folga3_1687_test         LINKS ${shots}  NEEDS ${folga3_run})
orvane_test(folga3_cellar_test       LINKS ${shots}  NEEDS ${folga3_run})
orvane_test(folga3_grounds_test      LINKS engine  NEEDS FOLGA3 ORVANE)
orvane_test(folga3_journey_test      LINKS part3  NEEDS ${game_data})
orvane_test(folga3_machine_test      LINKS ${shots}  NEEDS ${folga3_run})
orvane_test(folga3_scenes_test       LINKS part3)
orvane_test(folga3_trip_test         LINKS ${shots}  NEEDS ${folga3_run})
orvane_test(folga5_dialogue_test     LINKS part5 ${shots}  NEEDS ${folga5_run})
orvane_test(folga5_entrance_test     LINKS part5 ${shots}  NEEDS ${folga5_run})
orvane_test(folga5_frame_test        LINKS part5 host ${shots}  NEEDS FOLGA5 ORVANE ${game_data})
orvane_test(folga5_keypad_test       LINKS part5 ${shots}  NEEDS ${folga5_run})
orvane_test(folga5_timer_test        LINKS part5 ${shots}  NEEDS ${folga5_run})
orvane_test(folga7_board_test        LINKS ${shots}  NEEDS ${folga7_run})
orvane_test(folga7_chain_test        LINKS ${shots}  NEEDS ${folga7_run} ORVANE)
orvane_test(folga7_frame_test        LINKS ${shots}  NEEDS ${folga7_run})
orvane_test(folga7_machine_test      LINKS part7 host ${shots}  NEEDS ${game_data})
orvane_test(folga7_pond_test         LINKS ${shots}  NEEDS ${folga7_run})
orvane_test(folga7_silo_test         LINKS ${shots}  NEEDS ${folga7_run})
orvane_test(font_test                LINKS pc)
orvane_test(game_pictures_test       LINKS ${shots}  NEEDS pictures)
orvane_test(host_close_question_test LINKS hub host  NEEDS ORVANE FOLGA3 ${game_data} music)
orvane_test(host_keyboard_test       LINKS host)
orvane_test(host_menu_test           LINKS host png_io)
orvane_test(host_options_test        LINKS host)
orvane_test(host_pacing_test         LINKS host)
orvane_test(host_run_test            LINKS png_io  NEEDS pcdemo)
orvane_test(host_scale_test          LINKS host_window)
orvane_test(host_screen_notice_test  LINKS host)
orvane_test(host_screenshot_test      LINKS host png_io)
orvane_test(host_settings_test       LINKS host)
orvane_test(host_slots_test          LINKS host  NEEDS ORVANE FOLGA3 ${game_data} music)
orvane_test(host_sound_control_test   LINKS host)
orvane_test(host_view_test           LINKS host)
orvane_test(host_press_hold_test     LINKS host)
orvane_test(host_window_comforts_test LINKS host_window png_io)
orvane_test(host_window_test         LINKS host_window ${CMAKE_DL_LIBS}  NEEDS pcdemo)
orvane_test(hub_held_click_test      NEEDS ORVANE FOLGA3 ${game_data} music)
orvane_test(hub_inventory_test       NEEDS ${hub_run})
orvane_test(hub_map_test             NEEDS ${hub_run})
orvane_test(hub_menu_test            NEEDS ${hub_run})
orvane_test(hub_prologue_test        LINKS hub  NEEDS ${hub_run})
orvane_test(hub_realm_test           LINKS hub host)
orvane_test(hub_return_pause_test    LINKS hub)
orvane_test(hub_save_failure_test    NEEDS ${hub_run})
orvane_test(hub_save_test            NEEDS ${hub_run})
orvane_test(hub_travel_test          LINKS engine  NEEDS hub_travel_part ORVANE
            DEFINES HUB_TRAVEL_PART="$<TARGET_FILE:hub_travel_part>")
orvane_test(image_core_test          LINKS image_core)
orvane_test(image_diff_test          LINKS ${shots} PkgConfig::GIF)
orvane_test(image_display_test       LINKS engine image PkgConfig::GIF)
orvane_test(image_machine_test       LINKS image PkgConfig::GIF)
orvane_test(image_tools_test         LINKS ${shots}  NEEDS kavenc kav2png kavinfo)
orvane_test(install_test             NEEDS ${whole_game}
            DEFINES ORVANE_CMAKE_COMMAND="${CMAKE_COMMAND}" ORVANE_VERSION="${PROJECT_VERSION}")
orvane_test(machine_test             LINKS pc  NEEDS dos_child
            DEFINES DOS_CHILD_PATH="$<TARGET_FILE:dos_child>")
orvane_test(messages_test            LINKS hub  NEEDS messages  DEFINES MSGC_PATH="$<TARGET_FILE:msgc>")
orvane_test(mouse_test               LINKS pc)
orvane_test(orvane_save_test)
orvane_test(package_test             NEEDS ${whole_game} package_docs
            DEFINES ORVANE_CMAKE_COMMAND="${CMAKE_COMMAND}" ORVANE_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}"
                    ORVANE_VERSION="${PROJECT_VERSION}" ORVANE_SANITIZED=$<BOOL:${ORVANE_SANITIZE}>)
orvane_test(palette_test             LINKS picc_core)
orvane_test(robust_flush_test        NEEDS ORVANE FOLGA3 ${game_data} music)
orvane_test(robust_journey_kill_test NEEDS ORVANE FOLGA3 ${game_data} music)
orvane_test(robust_messages_test     LINKS engine  NEEDS ${game_data})
orvane_test(robust_pictures_test     LINKS engine image  NEEDS pictures)
orvane_test(robust_records_test      NEEDS ORVANE ${game_data} music)
orvane_test(robust_save_kill_test    NEEDS ORVANE ${game_data} music)
orvane_test(robust_second_start_test NEEDS ORVANE FOLGA3 ${game_data} music)
orvane_test(robust_special_files_test NEEDS ORVANE FOLGA3 ${game_data} music)
orvane_test(room_engine_test         LINKS engine)
orvane_test(rt_test                  LINKS rt)
orvane_test(screen_read_test         LINKS pc)
orvane_test(script_test              LINKS host png_io)
orvane_test(sound_card_test          LINKS sound pc)
orvane_test(sound_doscall_test       LINKS sound pc)
orvane_test(sound_music_test         LINKS sound pc  NEEDS music)
orvane_test(sound_scenario_test      NEEDS ORVANE FOLGA3 cmfc  DEFINES CMFC_PATH="$<TARGET_FILE:cmfc>")
orvane_test(sound_score_test         LINKS pc  NEEDS cmfc music  DEFINES CMFC_PATH="$<TARGET_FILE:cmfc>")
orvane_test(speaker_test             LINKS pc)
orvane_test(timer_test               LINKS pc)
orvane_test(vga_test                 LINKS pc)

# --- What some tests need beyond their row ---

# The messages test needs the message compiler's rules (guarded, so including them here is
# harmless once assets/CMakeLists.txt includes them too).
include(${CMAKE_SOURCE_DIR}/assets/messages.cmake)
