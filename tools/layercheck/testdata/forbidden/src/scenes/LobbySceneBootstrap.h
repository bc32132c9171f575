/*
 * Declares an empty class, giving LobbyScreen.h a real scenes header to include.
 */
#pragma once
class LobbySceneBootstrap {};
