// Linked with one whole game layer and the layers below it, and nothing
// else: the link fails when the layer calls into one above it.
int main() { return 0; }
