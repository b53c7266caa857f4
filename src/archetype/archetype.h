// Entity templates read from an archetype file. Plain values: copying an
// Archetype copies all of its meshes, lights, billboards and path points.
#pragma once

#include <array>
#include <list>
#include <string>
#include <vector>

struct Pos {
    int x = 0;
    int y = 0;
    int z = 0;

    Pos() = default;
    Pos(int newX, int newY, int newZ) : x(newX), y(newY), z(newZ) {}
    void set(int newX, int newY, int newZ)
    {
        x = newX;
        y = newY;
        z = newZ;
    }
};

struct Mesh {
    Pos pos;
    std::string file;
    std::string texture;
    float scale = 1.0f;
};

struct Light {
    Pos pos;
    std::array<int, 3> colour{}; // red, green, blue as the file gives them
    int range = 0;
};

struct Billboard {
    Pos pos;                   // the file format has no offset for billboards: stays (0, 0, 0)
    std::array<int, 2> size{}; // width, height
    std::string texture;
};

struct Archetype {
    std::string name;
    int duration = 0;
    std::array<int, 2> size{};
    int health = 0;
    int pointValue = 0;
    int damageNumber = 0;
    std::vector<int> damage; // indexed by damage type
    std::list<Mesh> meshes;
    std::list<Light> lights;
    std::list<Billboard> billboards;
    float smoothness = 0.0f;
    std::vector<Pos> path;
};
