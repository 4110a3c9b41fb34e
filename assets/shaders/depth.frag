// Shadow map: depth only.
#version 330 core
void main() {
}
