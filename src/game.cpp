// Keeps the game library non-empty while its folders fill up.
namespace tira {
int GameLibraryAnchor() {
    return 0;
}
}  // namespace tira
