if(TARGET tavelo_sample)
  tavelo_add_test(test_poster_pictures SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_poster_pictures.cpp
    LIBS tavelo_app tavelo_appplugin tavelo_sample GUI TIMEOUT 180)
endif()
