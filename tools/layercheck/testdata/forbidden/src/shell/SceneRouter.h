/*
 * Declares an empty class; LevelReporter.cpp includes it from backend without using it.
 */
#pragma once
class SceneRouter {};
