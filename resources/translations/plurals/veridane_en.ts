<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ReferenceParser</name>
    <message numerus="yes">
        <source>%1 has %n chapter(s)</source>
        <translation>
            <numerusform>%1 has %n chapter</numerusform>
            <numerusform>%1 has %n chapters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 %2 has %n verse(s)</source>
        <translation>
            <numerusform>%1 %2 has %n verse</numerusform>
            <numerusform>%1 %2 has %n verses</numerusform>
        </translation>
    </message>
</context>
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
