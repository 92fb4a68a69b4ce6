<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TextSearch</name>
    <message numerus="yes">
        <source>%Ln verse(s)</source>
        <translation>
            <numerusform>%Ln verse</numerusform>
            <numerusform>%Ln verses</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln book(s)</source>
        <translation>
            <numerusform>%Ln book</numerusform>
            <numerusform>%Ln books</numerusform>
        </translation>
    </message>
</context>
</TS>
