/*
 * Supplies an empty placeholder struct so the kitchen and physics headers' includes resolve.
 */
#pragma once
struct Vector3 {};
